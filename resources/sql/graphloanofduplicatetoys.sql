-- The loans of every copy of a toy (:stockItem is a pattern: the number up to "/" followed by
-- "%"), whenever borrowed, one row per day with the number of loans that went out that day, in
-- day order. A returned loan and a loan out now on the same day both count, and a borrowed
-- value with a time of day falls on its day.
select Day, sum(Loans) from (
    select substr(Borrowed, 1, 10) as Day, count(*) as Loans from History
    where ToyNum like :stockItem
    group by substr(Borrowed, 1, 10)
    union all
    select substr(Borrowed, 1, 10), 1 from ToyLoan
    where ToyNum like :stockItem
)
group by Day
order by Day
