-- The loans of one toy (:stockItem, its stored number) borrowed on or after :dateFrom, one row
-- per day with the number of loans that went out that day, in day order. A returned loan and
-- the loan out now on the same day both count (they are added, never merged), and a borrowed
-- value with a time of day falls on its day.
select Day, sum(Loans) from (
    select substr(Borrowed, 1, 10) as Day, count(*) as Loans from History
    where ToyNum = :stockItem and Borrowed >= :dateFrom
    group by substr(Borrowed, 1, 10)
    union all
    select substr(Borrowed, 1, 10), 1 from ToyLoan
    where ToyNum = :stockItem and Borrowed >= :dateFrom
)
group by Day
order by Day
