-- The loans borrowed or returned from the first day to before the day after the last, with the
-- toy and the member that now hold their numbers. Parameters: the first day, the day after the
-- last, a LIKE pattern (escape '\') for the stored toy numbers of one category or NULL for all,
-- a branch code or NULL for all (Base also takes loans recorded without a branch).
with Chosen (FirstDay, DayAfter, Category, Branch) as (select ?, ?, ?, ?)
select History.Oid, History.ToyNum, History.MemNum, History.Borrowed, History.Returned,
       History.DaysOverdue, History.FinePaid, History.FinePaidCur, History.Branch,
       Toys.UserToyNum, Toys.Name as ToyName, Toys.DateAcquired,
       Members.Name as MemberName, Members.Joined
from Chosen, History
left outer join Toys on Toys.ToyNum = History.ToyNum
left outer join Members on Members.MemNum = History.MemNum
where ((History.Borrowed >= Chosen.FirstDay and History.Borrowed < Chosen.DayAfter)
       or (History.Returned >= Chosen.FirstDay and History.Returned < Chosen.DayAfter))
  and (Chosen.Category is null or History.ToyNum like Chosen.Category escape '\')
  and (Chosen.Branch is null or History.Branch = Chosen.Branch
       or (Chosen.Branch = 'Base' and coalesce(History.Branch, '') = ''))
order by History.Borrowed, History.MemNum, History.ToyNum
