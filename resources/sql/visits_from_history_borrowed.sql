-- Each member's borrowing days among the loans borrowed between two days, with the branch of
-- the loan and the member's own branch. The member is the one who held the number on the day
-- of borrowing: a number given out again later belongs to someone who joined after it.
SELECT DISTINCT History.MemNum AS MemNum, History.Borrowed AS VisitDay,
       History.Branch AS LoanBranch, Members.Branch AS MemberBranch
FROM History
LEFT OUTER JOIN Members
    ON (Members.MemNum = History.MemNum AND Members.Joined <= History.Borrowed)
WHERE History.Borrowed >= ? AND History.Borrowed <= ?
ORDER BY VisitDay, MemNum
